// The page's theme comes first, so that every component's own rules follow it in the cascade.
import './theme/fonts.css';
import './theme/colors.css';
import './theme/tokens.css';
import './theme/base.css';
import { mount } from 'svelte';
import App from './App.svelte';
import { registerFeatures } from './workspace/registry/registration';

// The feature units register once, when the page starts.
const { registry } = registerFeatures();
mount(App, { target: document.getElementById('app')!, props: { registry } });
